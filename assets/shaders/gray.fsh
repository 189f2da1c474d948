// The picture's brightness without its colour: what is locked or cannot be afforded.
uniform sampler2D u_texture;
varying vec4 v_color;
varying vec2 v_texCoord;

const vec3 brightness = vec3(0.299, 0.587, 0.114);

void main() {
    vec4 color = texture2D(u_texture, v_texCoord) * v_color;
    gl_FragColor = vec4(vec3(dot(color.rgb, brightness)), color.a);
}
